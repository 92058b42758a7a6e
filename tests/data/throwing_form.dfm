object Form1: TForm1
  object Boom: TThrowingComponent
  end
end
